print("ran at " .. kivo.graphics.getWidth() .. "x" .. kivo.graphics.getHeight())
kivo.event.push("q")
