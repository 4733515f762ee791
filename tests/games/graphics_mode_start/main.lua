print("screen", kivo.graphics.isCreated(), kivo.graphics.getWidth(), kivo.graphics.getHeight())
function kivo.run()
end
