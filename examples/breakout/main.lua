-- Breakout: a complete small game. Clear the wall of bricks with the ball,
-- which leaves the paddle at an angle that depends on where it hits; each
-- cleared wall starts a faster level; three balls are lost and the game is
-- over. The best score is kept in a file in the save folder.
--
-- While nobody plays, the title screen runs a demo game in which the
-- paddle follows the ball; demo scores are not kept.
--
-- Controls: left and right (or the mouse, or the joystick) move the
-- paddle; space, return or a joystick button starts a game and launches
-- the ball; p pauses; escape quits.

local W, H = 320, 240
local TOP = 18                    -- the score line above the play field
local COLUMNS, ROWS = 10, 6
local BRICK_W, BRICK_H = 30, 10
local PADDLE_W, PADDLE_H, PADDLE_Y = 40, 6, 222
local PADDLE_SPEED = 220
local BALL_R = 3
local BEST_FILE = "best.txt"

local ROW_COLOURS = {
	{ 230, 70, 70 }, { 240, 150, 50 }, { 240, 220, 70 }, { 90, 200, 90 }, { 70, 160, 230 }, { 160, 100, 220 },
}

local state          -- "title", "play", "paused" or "over"
local demo           -- the title screen's game, played by the computer
local game           -- the current game: score, lives, level, bricks, ball, paddle
local best = 0
local sounds = {}
local sparks = {}
local clock = 0

-- Sounds: short tones made as sound data, so the game needs no files.
local function tone(pitch, seconds, slide)
	local rate = 22050
	local count = math.floor(seconds * rate)
	local data = kivo.sound.newSoundData(count, rate, 16, 1)
	for i = 0, count - 1 do
		local t = i / rate
		local phase = pitch * t + slide * t * t
		data:setSample(i, (phase % 1 < 0.5 and 0.25 or -0.25) * (1 - i / count))
	end
	return kivo.audio.newSource(data)
end

-- Plays a sound from the start; the title screen's demo game is silent.
local function play(name)
	if state ~= "title" then
		kivo.audio.stop(sounds[name])
		kivo.audio.play(sounds[name])
	end
end

local function readBest()
	if kivo.filesystem.exists(BEST_FILE) then
		return tonumber((kivo.filesystem.read(BEST_FILE))) or 0
	end
	return 0
end

-- A wall for a level: every level adds a pattern of gaps and harder
-- bricks that take two hits.
local function wall(level)
	local bricks = {}
	for row = 1, ROWS do
		for column = 1, COLUMNS do
			local gap = level % 3 == 2 and (row + column) % 4 == 0
				or level % 3 == 0 and column % 5 == 3 and row > 2
			if not gap then
				table.insert(bricks, {
					x = 10 + (column - 1) * BRICK_W, y = TOP + 20 + (row - 1) * BRICK_H,
					row = row, hits = (level > 1 and row == 1) and 2 or 1,
				})
			end
		end
	end
	return bricks
end

local function newBall(g)
	g.ball = { x = g.paddle.x, y = PADDLE_Y - BALL_R - 1, vx = 0, vy = 0, stuck = true }
end

local function newGame()
	local g = { score = 0, lives = 3, level = 1, paddle = { x = W / 2 } }
	g.bricks = wall(g.level)
	newBall(g)
	return g
end

local function launch(g)
	local ball = g.ball
	if ball.stuck then
		local speed = 150 + 15 * g.level
		local angle = -math.pi / 2 + (math.random() - 0.5) * 0.8
		ball.vx, ball.vy = speed * math.cos(angle), speed * math.sin(angle)
		ball.stuck = false
	end
end

local function burst(x, y, c)
	for _ = 1, 8 do
		table.insert(sparks, { x = x, y = y, vx = math.random(-60, 60), vy = math.random(-80, 20), life = 0.5, c = c })
	end
end

-- The paddle sends the ball off at up to 60 degrees from straight up,
-- depending on how far from its middle the ball hits it.
local function bounceOffPaddle(g)
	local ball = g.ball
	local offset = math.max(-1, math.min(1, (ball.x - g.paddle.x) / (PADDLE_W / 2)))
	local speed = math.sqrt(ball.vx ^ 2 + ball.vy ^ 2)
	local angle = -math.pi / 2 + offset * math.pi / 3
	ball.vx, ball.vy = speed * math.cos(angle), speed * math.sin(angle)
	ball.y = PADDLE_Y - BALL_R - 1
	play("paddle")
end

-- The rows the wall's bricks can occupy: bricks never move, so a ball
-- wholly above or below them meets none.
local WALL_TOP, WALL_BOTTOM = TOP + 20, TOP + 20 + ROWS * BRICK_H

-- Hits the first brick the ball overlaps: the ball turns back along the
-- axis on which it went in least deep.
local function hitBrick(g)
	local ball = g.ball
	if ball.y + BALL_R < WALL_TOP or ball.y - BALL_R >= WALL_BOTTOM then
		return
	end
	for i, brick in ipairs(g.bricks) do
		local dx, outX = ball.x + BALL_R - brick.x, brick.x + BRICK_W - 1 - (ball.x - BALL_R)
		if outX < dx then dx = outX end
		local dy, outY = ball.y + BALL_R - brick.y, brick.y + BRICK_H - 1 - (ball.y - BALL_R)
		if outY < dy then dy = outY end
		if dx > 0 and dy > 0 then
			if dx < dy then ball.vx = -ball.vx else ball.vy = -ball.vy end
			brick.hits = brick.hits - 1
			if brick.hits == 0 then
				table.remove(g.bricks, i)
				g.score = g.score + (ROWS + 1 - brick.row) * 10
				burst(brick.x + BRICK_W / 2, brick.y + BRICK_H / 2, ROW_COLOURS[brick.row])
			end
			-- Each hit speeds the ball up a little.
			ball.vx, ball.vy = ball.vx * 1.01, ball.vy * 1.01
			play("brick")
			return
		end
	end
end

local function endGame(g)
	if g == game then
		if g.score > best then
			best = g.score
			kivo.filesystem.write(BEST_FILE, tostring(best))
		end
		state = "over"
		play("over")
	else
		demo = newGame()
	end
end

-- Moves the ball in steps of at most two pixels, so it cannot pass
-- through a brick in one frame.
local function moveBall(g, dt)
	local ball = g.ball
	if ball.stuck then
		ball.x = g.paddle.x
		return
	end
	local steps = math.ceil(math.max(math.abs(ball.vx), math.abs(ball.vy)) * dt / 2)
	for _ = 1, steps do
		ball.x = ball.x + ball.vx * dt / steps
		ball.y = ball.y + ball.vy * dt / steps
		if ball.x < BALL_R then ball.x, ball.vx = BALL_R, math.abs(ball.vx) play("wall") end
		if ball.x > W - BALL_R then ball.x, ball.vx = W - BALL_R, -math.abs(ball.vx) play("wall") end
		if ball.y < TOP + BALL_R then ball.y, ball.vy = TOP + BALL_R, math.abs(ball.vy) play("wall") end
		if ball.vy > 0 and ball.y + BALL_R >= PADDLE_Y and ball.y < PADDLE_Y + PADDLE_H
			and math.abs(ball.x - g.paddle.x) <= PADDLE_W / 2 + BALL_R then
			bounceOffPaddle(g)
		end
		hitBrick(g)
		if ball.y > H + BALL_R then
			g.lives = g.lives - 1
			play("lost")
			if g.lives == 0 then
				endGame(g)
			else
				newBall(g)
			end
			return
		end
	end
	if #g.bricks == 0 then
		g.level = g.level + 1
		g.bricks = wall(g.level)
		newBall(g)
	end
end

-- Where the player wants the paddle: keys and joystick move it, the mouse
-- places it.
local mouseX
local function steer(g, dt)
	local move = 0
	if kivo.keyboard.isDown("left") then move = move - 1 end
	if kivo.keyboard.isDown("right") then move = move + 1 end
	if kivo.joystick and kivo.joystick.getNumJoysticks() > 0 then
		local axis = kivo.joystick.getAxis(0, 0)
		if math.abs(axis) > 0.3 then move = axis end
	end
	local x = kivo.mouse.getX()
	if x ~= mouseX then
		mouseX = x
		g.paddle.x = x
	end
	g.paddle.x = g.paddle.x + move * PADDLE_SPEED * dt
end

-- The demo player: aims a little off the ball's middle, so the ball
-- leaves at an angle, and launches at once.
local function autopilot(g, dt)
	local target = g.ball.x + 8 * math.sin(clock * 0.7)
	local step = PADDLE_SPEED * dt
	g.paddle.x = g.paddle.x + math.max(-step, math.min(step, target - g.paddle.x))
	launch(g)
end

local function update(g, dt, control)
	control(g, dt)
	g.paddle.x = math.max(PADDLE_W / 2, math.min(W - PADDLE_W / 2, g.paddle.x))
	moveBall(g, dt)
end

function kivo.load()
	kivo.graphics.setBackgroundColor(14, 16, 28)
	kivo.mouse.setVisible(false)
	best = readBest()
	sounds.paddle = tone(440, 0.06, 0)
	sounds.brick = tone(880, 0.05, 2000)
	sounds.wall = tone(330, 0.03, 0)
	sounds.lost = tone(300, 0.5, -400)
	sounds.over = tone(200, 0.8, -150)
	demo = newGame()
	state = "title"
	math.randomseed(11)
end

function kivo.update(dt)
	dt = math.min(dt, 1 / 20)
	clock = clock + dt
	if state == "title" then
		update(demo, dt, autopilot)
	elseif state == "play" then
		update(game, dt, steer)
	end
	for i = #sparks, 1, -1 do
		local s = sparks[i]
		s.x, s.y, s.vy, s.life = s.x + s.vx * dt, s.y + s.vy * dt, s.vy + 300 * dt, s.life - dt
		if s.life <= 0 then table.remove(sparks, i) end
	end
end

local function centred(text, y)
	local font = kivo.graphics.getFont()
	kivo.graphics.print(text, math.floor((W - font:getWidth(text)) / 2), y)
end

-- The bricks: first their faces, then the highlights along their tops.
-- The wall keeps its bricks row by row, so the face colour changes only
-- where a row (or a run of harder, darker bricks) starts, and the
-- highlights share one colour; bricks do not overlap one another's
-- highlights, so the order does not show.
local function drawBricks(bricks)
	local rectangle, line = kivo.graphics.rectangle, kivo.graphics.line
	local row, hits
	for _, brick in ipairs(bricks) do
		if brick.row ~= row or brick.hits ~= hits then
			row, hits = brick.row, brick.hits
			local c = ROW_COLOURS[row]
			local shade = hits > 1 and 0.6 or 1
			kivo.graphics.setColor(c[1] * shade, c[2] * shade, c[3] * shade, 255)
		end
		rectangle("fill", brick.x, brick.y, BRICK_W - 2, BRICK_H - 2)
	end
	kivo.graphics.setColor(255, 255, 255, 90)
	for _, brick in ipairs(bricks) do
		line(brick.x, brick.y, brick.x + BRICK_W - 2, brick.y)
	end
end

local function drawGame(g)
	drawBricks(g.bricks)

	local px = g.paddle.x - PADDLE_W / 2
	kivo.graphics.setColor(200, 210, 230, 255)
	kivo.graphics.rectangle("fill", px + 3, PADDLE_Y, PADDLE_W - 6, PADDLE_H)
	kivo.graphics.circle("fill", px + 3, PADDLE_Y + 3, 3, 8)
	kivo.graphics.circle("fill", px + PADDLE_W - 3, PADDLE_Y + 3, 3, 8)

	kivo.graphics.setColor(255, 255, 255, 255)
	kivo.graphics.circle("fill", g.ball.x, g.ball.y, BALL_R, 10)

	for _, s in ipairs(sparks) do
		kivo.graphics.setColor(s.c[1], s.c[2], s.c[3], 255 * s.life * 2)
		kivo.graphics.rectangle("fill", s.x, s.y, 1, 1)
	end

	kivo.graphics.setColor(30, 34, 56, 255)
	kivo.graphics.rectangle("fill", 0, 0, W, TOP - 2)
	kivo.graphics.print(("score %d"):format(g.score), 4, 2)
	kivo.graphics.print(("level %d"):format(g.level), 130, 2)
	kivo.graphics.print(("best %d"):format(best), 200, 2)
	kivo.graphics.setColor(200, 210, 230, 255)
	for i = 1, g.lives - 1 do
		kivo.graphics.rectangle("fill", W - 8 - i * 14, 6, 10, 3)
	end
end

function kivo.draw()
	drawGame(state == "title" and demo or game)
	if state == "title" then
		kivo.graphics.setColor(0, 0, 0, 150)
		kivo.graphics.rectangle("fill", 60, 120, 200, 50)
		centred("BREAKOUT", 126)
		if clock % 1 < 0.7 then
			centred("press space to play", 146)
		end
	elseif state == "paused" then
		centred("paused: p to go on", 150)
	elseif state == "over" then
		kivo.graphics.setColor(0, 0, 0, 150)
		kivo.graphics.rectangle("fill", 60, 120, 200, 50)
		centred(game.score >= best and game.score > 0 and "GAME OVER - a new best!" or "GAME OVER", 126)
		centred("space: play again", 146)
	end
end

local function start()
	if state == "play" then
		launch(game)
	elseif state ~= "paused" then
		game = newGame()
		state = "play"
		mouseX = kivo.mouse.getX()
	end
end

function kivo.keypressed(key)
	if key == " " or key == "return" then
		start()
	elseif key == "p" and (state == "play" or state == "paused") then
		state = state == "play" and "paused" or "play"
	elseif key == "escape" then
		kivo.event.quit()
	end
end

function kivo.mousepressed()
	start()
end

function kivo.joystickpressed()
	start()
end
