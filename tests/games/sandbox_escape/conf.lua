-- SANDBOX_IDENTITY picks the identity conf.lua sets: a number names one of
-- the cases below, "none" sets none (the folder's name is then the
-- identity), and without it the identity is "sandbox".
local decoy = os.getenv("SANDBOX_DECOY") or "/nonexistent"
local identities = {
	"..",
	".",
	"",
	"../../../decoy",
	decoy,
	"kivo\\..\\..\\decoy",
	"sandbox\0/../../../decoy",
	string.rep("n", 300),
	"...",
}

function kivo.conf(t)
	local case = os.getenv("SANDBOX_IDENTITY")
	if case then
		-- A refused identity ends the boot; without a screen the error is
		-- printed and the process ends instead of waiting on the error screen.
		t.modules.graphics = false
	end
	if case == "none" then
		t.identity = false
	elseif case then
		t.identity = identities[tonumber(case)]
	else
		t.identity = "sandbox"
	end
end
