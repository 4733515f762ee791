# Turns one file into a C++ source that holds its bytes as a constant array.
# Called as: cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<name> -P embed.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}"
"// Generated from ${INPUT}; do not edit.\n"
"#include \"common/EmbeddedText.h\"\n"
"namespace kivo\n{\nnamespace embedded\n{\n"
"static const unsigned char bytes[] = {\n${bytes}0x00\n};\n"
"extern const EmbeddedText ${SYMBOL};\n"
"const EmbeddedText ${SYMBOL} = {reinterpret_cast<const char *>(bytes), ${size}};\n"
"} // embedded\n} // kivo\n")
