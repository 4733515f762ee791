-- The default screen's stars turn in whole steps of 2 degrees within one
-- turn, so that over any length of time the stars of each size show at most
-- 180 angles, whose turned copies are made once and reused. Each frame is
-- stepped by a tenth of a second, so that 300 frames sweep every star
-- through half a minute of its motion, and every star angle drawn is checked.
-- After the first frame, a frame draws at most 6 angles not drawn before
-- (each a new turned copy), some of them out of sight to make copies ahead.

local G = kivo.graphics

local STEP = 2 * math.pi / 180
local FRAMES = 300

local frame = 0
local angles = {}
local counts = {[0.5] = 0, [0.7] = 0, [1] = 0}
local offStep, outside, stars, hidden = 0, 0, 0, 0
local newAngles, mostNew = 0, 0
local draw = G.draw
function G.draw(image, x, y, r, sx, sy, ox, oy)
	if counts[sx] then
		if x < -500 then
			hidden = hidden + 1
		else
			stars = stars + 1
		end
		local steps = r / STEP
		if math.abs(steps - math.floor(steps + 0.5)) > 1e-9 then
			offStep = offStep + 1
		end
		if r < 0 or r >= 2 * math.pi - STEP / 2 then
			outside = outside + 1
		end
		local key = sx .. " " .. math.floor(steps + 0.5)
		if not angles[key] then
			angles[key] = true
			counts[sx] = counts[sx] + 1
			newAngles = newAngles + 1
		end
	end
	return draw(image, x, y, r, sx, sy, ox, oy)
end

local update, nogameDraw = kivo.update, kivo.draw

function kivo.update()
	update(0.1)
end

function kivo.draw()
	frame = frame + 1
	newAngles = 0
	nogameDraw()
	if frame > 1 then
		mostNew = math.max(mostNew, newAngles)
	end
	if frame == FRAMES then
		print("star draws", stars)
		print("out of sight", hidden > 0)
		print("most new angles in a frame after the first", mostNew)
		print("off a 2-degree step", offStep)
		print("outside one turn", outside)
		for _, scale in ipairs({0.5, 0.7, 1}) do
			print("angles of scale " .. scale, counts[scale])
		end
		kivo.event.push("q")
	end
end
