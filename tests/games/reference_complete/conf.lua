-- Keeps the configuration table as the boot script made it, before any
-- change, so main.lua can list its fields.
function kivo.conf(t)
	conf_defaults = t
end
