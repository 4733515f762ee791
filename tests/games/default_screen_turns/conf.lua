-- The default screen installs its configuration and callbacks here, as the
-- boot script does when it finds no game; main.lua then watches it run.
kivo.nogame()
