function kivo.conf(t)
	t.identity = "regressions"
end
