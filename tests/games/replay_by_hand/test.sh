# A recording written by hand, as the testing guide describes the format,
# drives a headless replay: each frame gets its dt, the clocks their sum,
# math.random the seed, the callbacks the frame's events, and the input
# state follows each event as the game gets it (a key pressed and released
# in one frame reads as held in its keypressed and released in its
# keyreleased, as in the recorded run). Events from before the first frame
# come at the first poll. The run ends after the last frame.
set -u
source "$TESTLIB"

printf '%s\n' \
	"kivo-replay 1 0.7.0 320x240" \
	"seed 5" \
	"clock measured" \
	"f 1" \
	"frame 0.5" \
	"kp right 0" \
	"mm 10 20 10 20" \
	"frame 0.25" \
	"mp 10 20 l" \
	"jp 0 1" \
	"kp space 32" \
	"kr space" \
	"frame 0.125" \
	"kr right" \
	"mr 30 40 l" \
	"jr 0 1" \
	"frame 0.125" \
	"end 4" > by-hand.rec

seeded=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 $KIVO_RUN "$KIVO" --headless --fast --seed 5 \
	--frames 1 "$GAME" | head -1)

cat > expected.txt <<EXPECTED
$seeded
frame 1: dt 0.5, time 0.5, fps 0, right false, l false, joystick 0:1 false, pointer 0 0
  focus true, right false
  keypressed right 0, right true
  mousemoved 10 20 10 20, right true
frame 2: dt 0.25, time 0.75, fps 0, right true, l false, joystick 0:1 false, pointer 10 20
  mousepressed 10 20 l, right true
  joystickpressed 0 1, right true
  keypressed   32, right true
  keyreleased  , right true
frame 3: dt 0.125, time 0.875, fps 0, right true, l true, joystick 0:1 true, pointer 10 20
  keyreleased right, right false
  mousereleased 30 40 l, right false
  joystickreleased 0 1, right false
frame 4: dt 0.125, time 1, fps 0, right false, l false, joystick 0:1 false, pointer 30 40
quit after frame 4
EXPECTED
run_expect expected.txt "$KIVO" --headless --fast --replay by-hand.rec "$GAME"
