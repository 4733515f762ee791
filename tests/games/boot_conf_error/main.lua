print("main ran", kivo.timer, kivo.filesystem.getSaveDirectory() ~= "")

-- No event module here to deliver a quit: end after the checks.
function kivo.run()
end
