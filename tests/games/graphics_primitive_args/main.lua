-- The argument forms of the shape functions and their exact errors, with a
-- screen open. What they draw is checked pixel by pixel in the unit tests.

local G = kivo.graphics

local fixtures = require("fixtures")
local try = fixtures.try

local calls = {
	{"rectangle('fill', 10, 10, 0, 0)", function() G.rectangle("fill", 10, 10, 0, 0) end},
	{"rectangle('line', 1.9, -1.9, 5, 5)", function() G.rectangle("line", 1.9, -1.9, 5, 5) end},
	{"rectangle('box', 0, 0, 1, 1)", function() G.rectangle("box", 0, 0, 1, 1) end},
	{"rectangle('Fill', 0, 0, 1, 1)", function() G.rectangle("Fill", 0, 0, 1, 1) end},
	{"rectangle('box')", function() G.rectangle("box") end},
	{"rectangle(1, 0, 0, 1, 1)", function() G.rectangle(1, 0, 0, 1, 1) end},
	{"rectangle({}, 0, 0, 1, 1)", function() G.rectangle({}, 0, 0, 1, 1) end},
	{"rectangle('fill', 0, 0, 1)", function() G.rectangle("fill", 0, 0, 1) end},
	{"rectangle('fill', 'x', 0, 1, 1)", function() G.rectangle("fill", "x", 0, 1, 1) end},
	{"rectangle('fill', 40000, 0, 1e12, 0/0)", function() G.rectangle("fill", 40000, 0, 1e12, 0 / 0) end},
	{"circle('fill', 50, 50, 10)", function() G.circle("fill", 50, 50, 10) end},
	{"circle('fill', 50, 50, 10, 3)", function() G.circle("fill", 50, 50, 10, 3) end},
	{"circle('line', 50, 50, -10, 3)", function() G.circle("line", 50, 50, -10, 3) end},
	{"circle('round', 50, 50, 10, 3)", function() G.circle("round", 50, 50, 10, 3) end},
	{"triangle('fill', 0, 0, 10, 0, 5, 5)", function() G.triangle("fill", 0, 0, 10, 0, 5, 5) end},
	{"triangle('line', 0, 0, 10, 0, 5)", function() G.triangle("line", 0, 0, 10, 0, 5) end},
	{"triangle('lines', 0, 0, 10, 0, 5, 5)", function() G.triangle("lines", 0, 0, 10, 0, 5, 5) end},
	{"point(1, 2)", function() G.point(1, 2) end},
	{"point(1)", function() G.point(1) end},
	{"point(-1e300, 1e300)", function() G.point(-1e300, 1e300) end},
	{"line(0, 0, 10, 10)", function() G.line(0, 0, 10, 10) end},
	{"line(0, 0, 10)", function() G.line(0, 0, 10) end},
	{"line(0, 0)", function() G.line(0, 0) end},
	{"line()", function() G.line() end},
	{"line(0, 0, 10, 10, 20)", function() G.line(0, 0, 10, 10, 20) end},
	{"line(0, 0, 10, 10, 20, 0)", function() G.line(0, 0, 10, 10, 20, 0) end},
	{"line({0, 0, 10, 10, 20, 0})", function() G.line({0, 0, 10, 10, 20, 0}) end},
	{"line({0, 0, 10})", function() G.line({0, 0, 10}) end},
	{"line({})", function() G.line({}) end},
	{"line({'a', 'b', {}, 4})", function() G.line({"a", "b", {}, 4}) end},
	{"line(5)", function() G.line(5) end},
	{"line('0, 0, 1, 1')", function() G.line("0, 0, 1, 1") end},
	{"polygon('fill', 0, 0, 10, 0)", function() G.polygon("fill", 0, 0, 10, 0) end},
	{"polygon('fill', 0, 0, 10, 0, 5, 5, 1)", function() G.polygon("fill", 0, 0, 10, 0, 5, 5, 1) end},
	{"polygon('fill', 0, 0, 10, 0, 5, 5)", function() G.polygon("fill", 0, 0, 10, 0, 5, 5) end},
	{"polygon('line', {0, 0, 10, 0})", function() G.polygon("line", {0, 0, 10, 0}) end},
	{"polygon('line', {0, 0, 10})", function() G.polygon("line", {0, 0, 10}) end},
	{"polygon('line', {})", function() G.polygon("line", {}) end},
	{"polygon('line', 'x')", function() G.polygon("line", "x") end},
	{"polygon('line', true)", function() G.polygon("line", true) end},
	{"polygon('fill')", function() G.polygon("fill") end},
	{"polygon()", function() G.polygon() end},
	{"polygon('box', 0, 0, 1, 1, 2, 2)", function() G.polygon("box", 0, 0, 1, 1, 2, 2) end},
	{"polygon(nil, {0, 0})", function() G.polygon(nil, {0, 0}) end},
	{"polygon('fill', 0, 0, 'x', {}, 5, 5)", function() G.polygon("fill", 0, 0, "x", {}, 5, 5) end},
}
for _, c in ipairs(calls) do
	try(c[1], c[2])
end

function kivo.update()
	kivo.event.push("q")
end
