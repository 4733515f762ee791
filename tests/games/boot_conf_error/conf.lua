-- An error in kivo.conf is printed; the boot goes on with the table as the
-- function left it.
function kivo.conf(t)
	for name in pairs(t.modules) do
		t.modules[name] = false
	end
	t.identity = "confgame"
	error("conf failed")
end
