-- kivo.run and kivo.errhand are looked up after main.lua ran, so a game
-- may replace both.
function kivo.load(a)
	print("load", a == arg)
end

function kivo.run()
	kivo.load(arg)
	error({ code = 7 })
end

function kivo.errhand(msg)
	print("handled", type(msg), msg.code)
end
