# The same run as font_truetype: this game with the default font beside it.
exec bash "$(dirname "$GAME")/font_truetype/test.sh"
