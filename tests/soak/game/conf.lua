function kivo.conf(t)
	t.identity = "soak"
end
