-- Loads damaged files every way a game can and prints, for each file and
-- way, "<path>\t<way>\tloaded\t<what was loaded>" or
-- "<path>\t<way>\terror\t<message>".
--   kivo <this game> <kind> <path>...
-- The kinds are those of make_damaged.py: picture, imagefont, truetype and
-- sound. A message that is empty or holds bytes that are not text (memory
-- read by mistake) is printed as "unclear" instead of "error".

local GLYPHS = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"

local function clean(message)
	if type(message) ~= "string" then
		return nil
	end
	message = message:gsub("^[^:\n]*:%d+: ", ""):gsub("%s+$", "")
	if message == "" or message:find("[^\n\t\32-\126]") or message:find("(null)", 1, true) then
		return nil
	end
	return message
end

-- Lets the mixer play for about the given milliseconds.
local function listen(milliseconds)
	for _ = 1, milliseconds / 10 do
		kivo.timer.sleep(10)
	end
end

local function draw(image)
	kivo.graphics.clear()
	kivo.graphics.draw(image, 3, 4)
	kivo.graphics.draw(image, 100, 100, 0.5, 2, 1.5)
	kivo.graphics.present()
end

local function printWith(font)
	kivo.graphics.setFont(font)
	kivo.graphics.clear()
	kivo.graphics.print("The quick brown fox 0123", 2, 2)
	kivo.graphics.printf("jumps over the lazy dog", 2, 40, 100)
	kivo.graphics.present()
	font:getWidth("width")
	font:getHeight()
end

local function play(source)
	source:play()
	listen(60)
	source:stop()
end

local ways = {
	picture = {
		{"imagedata", function(path)
			local data = kivo.image.newImageData(path)
			data:getPixel(data:getWidth() - 1, data:getHeight() - 1)
			return data:getWidth() .. "x" .. data:getHeight()
		end},
		{"image", function(path)
			draw(kivo.graphics.newImage(path))
		end},
	},
	imagefont = {
		{"imagefont", function(path)
			printWith(kivo.graphics.newImageFont(path, GLYPHS))
		end},
		{"rasterizer", function(path)
			local rasterizer = kivo.font.newRasterizer(kivo.image.newImageData(path), "abcd")
			printWith(kivo.graphics.newFont(rasterizer))
		end},
	},
	truetype = {
		{"font", function(path)
			printWith(kivo.graphics.newFont(path, 12))
		end},
		{"rasterizer", function(path)
			local rasterizer = kivo.font.newRasterizer(kivo.filesystem.newFileData(kivo.filesystem.read(path), path), 40)
			printWith(kivo.graphics.newFont(kivo.font.newFontData(rasterizer)))
		end},
	},
	sound = {
		{"decoder", function(path)
			local decoder = kivo.sound.newDecoder(path, 4096, 22050)
			return decoder:getChannels() .. " channels " .. decoder:getBits() .. " bits " .. decoder:getSampleRate() .. " Hz"
		end},
		{"sounddata", function(path)
			local data = kivo.sound.newSoundData(path)
			if data:getSize() > 0 then
				data:getSample(0)
			end
			return data:getSize() .. " bytes"
		end},
		{"static", function(path)
			play(kivo.audio.newSource(path, "static"))
		end},
		{"stream", function(path)
			local source = kivo.audio.newSource(path, "stream")
			play(source)
			source:setLooping(true)
			play(source)
		end},
	},
}

local kind = arg[2]
assert(ways[kind], "unknown kind " .. tostring(kind))
for i = 3, #arg do
	local path = arg[i]
	for _, way in ipairs(ways[kind]) do
		local ok, message = pcall(way[2], path)
		collectgarbage()
		if ok then
			print(path, way[1], "loaded", message or "")
		elseif clean(message) then
			print(path, way[1], "error", (clean(message):gsub("\n", " ")))
		else
			print(path, way[1], "unclear", string.format("%q", tostring(message)))
		end
		io.stdout:flush()
	end
end

function kivo.run()
end
