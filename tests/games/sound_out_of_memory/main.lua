-- Sound data for which memory runs out: a Lua error, and the game goes on.
local fixtures = require("fixtures")

print("2^31-1 8-bit samples", fixtures.outcome(kivo.sound.newSoundData, 2 ^ 31 - 1, 44100, 8, 1))
print("2^30-1 16-bit samples", fixtures.outcome(kivo.sound.newSoundData, 2 ^ 30 - 1))
local d = kivo.sound.newSoundData(1000)
d:setSample(999, 1)
print("afterwards", d:getSize(), d:getSample(999) * 32767)

function kivo.run()
end
