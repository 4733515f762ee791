-- Grows a table of distinct strings in kivo.update until Lua runs out of
-- memory (the test runs it under a memory limit). The strings are short, so
-- Lua hashes every character and they spread over its string table.
local hoard = {}
local n = 0

function kivo.update()
	for _ = 1, 200000 do
		n = n + 1
		hoard[n] = string.format("%031d", n)
	end
end
