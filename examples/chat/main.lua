-- Loopback chat: the main state chats with a bot that runs on a second
-- thread, over a TCP connection to 127.0.0.1. Both ends use the socket
-- library; the main state's end never blocks (a timeout of 0), so the
-- screen keeps drawing while it waits for an answer.
--
-- Controls: type a line and press return to send it; backspace deletes;
-- escape quits. Left alone, the chat types its own lines.

local socket = require("socket")

local bot, peer
local pending = ""       -- the part of a line received so far
local log = {}           -- { who = "you" or "bot", lines = wrapped text }
local typing = ""
local font
local attract = true     -- typing scripted lines until a key is pressed
local pause = 2          -- seconds before the attract mode types its next line

local SCRIPT = { "Hello bot!", "How are you?", "Which port is this?", "Why a chat example?", "Games are fun" }
local scriptLine, scriptLetter = 1, 0

local BUBBLE_WIDTH = 200

-- Splits text into lines that fit `width` pixels, at spaces where it can.
local function wrap(text, width)
	local lines, line = {}, ""
	for word in text:gmatch("%S+") do
		local candidate = line == "" and word or line .. " " .. word
		if font:getWidth(candidate) <= width or line == "" then
			line = candidate
		else
			table.insert(lines, line)
			line = word
		end
	end
	table.insert(lines, line)
	return lines
end

local function say(who, text)
	table.insert(log, { who = who, lines = wrap(text, BUBBLE_WIDTH - 12) })
	while #log > 12 do
		table.remove(log, 1)
	end
end

local function send(text)
	if text == "" then
		return
	end
	say("you", text)
	peer:send(text .. "\n")
end

function kivo.load()
	kivo.graphics.setBackgroundColor(30, 34, 44)
	font = kivo.graphics.newFont(12)
	kivo.graphics.setFont(font)

	bot = kivo.thread.newThread("bot", "bot.lua")
	bot:start()
	local port = kivo.thread.getThread():demand("port")
	if not port then
		error("the bot did not start: " .. tostring(bot:peek("error")))
	end

	peer = socket.tcp()
	peer:settimeout(2)
	assert(peer:connect("127.0.0.1", port))
	peer:settimeout(0)
end

function kivo.update(dt)
	-- Read whatever has arrived; a timeout only means no whole line yet.
	while true do
		local line, err, partial = peer:receive("*l", pending)
		if line then
			pending = ""
			say("bot", line)
		else
			pending = partial or ""
			if err == "closed" then
				error("the bot hung up")
			end
			break
		end
	end

	local err = bot:peek("error")
	if err then
		error("the bot failed: " .. err)
	end

	-- The attract mode types the scripted lines, a letter at a time.
	pause = pause - dt
	if attract and pause <= 0 then
		local text = SCRIPT[scriptLine]
		scriptLetter = scriptLetter + dt * 14
		typing = text:sub(1, math.floor(scriptLetter))
		if scriptLetter >= #text + 6 then
			send(text)
			typing, scriptLetter = "", 0
			scriptLine = scriptLine % #SCRIPT + 1
			pause = 0.5
		end
	end
end

function kivo.draw()
	-- The log from the bottom up: your bubbles on the right, the bot's on
	-- the left.
	local lineHeight = font:getHeight()
	local y = 200
	for i = #log, 1, -1 do
		local entry = log[i]
		local width = 0
		for _, line in ipairs(entry.lines) do
			width = math.max(width, font:getWidth(line))
		end
		local height = #entry.lines * lineHeight + 6
		y = y - height - 6
		if y + height < 0 then
			break
		end
		local x = entry.who == "you" and 312 - width - 12 or 8
		if entry.who == "you" then
			kivo.graphics.setColor(40, 120, 220, 255)
		else
			kivo.graphics.setColor(70, 76, 92, 255)
		end
		kivo.graphics.rectangle("fill", x, y, width + 12, height)
		for n, line in ipairs(entry.lines) do
			kivo.graphics.print(line, x + 6, y + 3 + (n - 1) * lineHeight)
		end
	end

	kivo.graphics.setColor(16, 18, 24, 255)
	kivo.graphics.rectangle("fill", 0, 208, 320, 32)
	local caret = (kivo.timer.getTime() % 1 < 0.5) and "_" or ""
	kivo.graphics.print("> " .. typing .. caret, 8, 212)
	kivo.graphics.print("return: send   escape: quit", 8, 225)
end

function kivo.keypressed(key, unicode)
	if attract then
		-- A person has taken over: the half-typed scripted line goes.
		attract, typing = false, ""
	end
	if key == "return" or key == "kpenter" then
		send(typing)
		typing = ""
	elseif key == "backspace" then
		typing = typing:sub(1, -2)
	elseif key == "escape" then
		kivo.event.quit()
	elseif unicode and unicode >= 32 and unicode < 127 and font:getWidth(typing) < 280 then
		typing = typing .. string.char(unicode)
	end
end

function kivo.quit()
	peer:send("bye\n")
	peer:close()
	bot:send("stop", true)
	bot:wait()
end
