-- Prints the configuration the boot script hands to kivo.conf, then turns
-- every module off.
local function dump(prefix, t)
	local keys = {}
	for k in pairs(t) do table.insert(keys, k) end
	table.sort(keys)
	for _, k in ipairs(keys) do
		if type(t[k]) == "table" then
			dump(prefix .. k .. ".", t[k])
		else
			print(prefix .. k, t[k])
		end
	end
end

function kivo.conf(t)
	dump("", t)
	for name in pairs(t.modules) do
		t.modules[name] = false
	end
end
