-- Every module, saves under a fixed identity (the runner points
-- XDG_DATA_HOME at a fresh folder).
function kivo.conf(t)
	t.title = "fuzz"
	t.identity = "fuzz"
end
