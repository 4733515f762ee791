-- Sizes that cannot be a screen, and a size SDL refuses, leave the screen
-- that was open in use: drawing, the mouse, screenshots and the exit still
-- work on it.

local G = kivo.graphics

local function state()
	return G.getWidth() .. "x" .. G.getHeight() .. " " .. tostring(G.isCreated())
end

print("setMode(320, 240): " .. tostring(G.setMode(320, 240)))

local impossible = {
	{"-2^31-1, 2", -2^31 - 1, 2},
	{"2^31, 2", 2^31, 2},
	{"2, -2^31-1", 2, -2^31 - 1},
	{"0/0, 240", 0 / 0, 240},
	{"1/0, 240", 1 / 0, 240},
	{"0, 240", 0, 240},
	{"320, -240", 320, -240},
	{"16385, 240", 16385, 240},
	{"320, 16385", 320, 16385},
}
for _, case in ipairs(impossible) do
	print("checkMode(" .. case[1] .. "): " .. tostring(G.checkMode(case[2], case[3])))
	print("setMode(" .. case[1] .. "): " .. tostring(G.setMode(case[2], case[3])) .. ", now " .. state())
end
print("checkMode(16384, 1): " .. tostring(G.checkMode(16384, 1)))

-- test.sh runs the game with too little memory for this screen, so SDL
-- refuses it after letting go of the old one.
print("setMode(16384, 16384): " .. tostring(G.setMode(16384, 16384)) .. ", now " .. state())

local function check()
	kivo.mouse.setPosition(10, 20)
	print("  mouse", kivo.mouse.getPosition())
	kivo.mouse.setVisible(false)
	kivo.mouse.setVisible(true)
	G.setColor(255, 0, 0)
	G.rectangle("fill", 0, 0, 4, 4)
	local data = kivo.image.newImageData(2, 2)
	data:setPixel(0, 0, 0, 255, 0, 255)
	G.draw(G.newImage(data), 8, 0)
	G.draw(G.newImage(data), 8, 8, 1, 2)
	G.print("x", 20, 0)
	local shot = G.newScreenshot()
	print("  screenshot " .. shot:getWidth() .. "x" .. shot:getHeight(), shot:getPixel(1, 1))
	print("  image pixel", shot:getPixel(8, 0))
	G.clear()
	G.present()
end
check()

function kivo.update()
	kivo.event.push("q")
end
