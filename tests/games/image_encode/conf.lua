-- Only the image module (and the filesystem, which the boot script always
-- loads) is wanted here; saved pictures go to the save folder "image_encode".
function kivo.conf(t)
	for name in pairs(t.modules) do
		t.modules[name] = false
	end
	t.modules.image = true
	t.identity = "image_encode"
end
