# Turns one file into a C++ source that holds its bytes as a constant array.
# Called as: cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<name>
#     [-DFILES=<folder>] -P embed.cmake
# With FILES, the input is a Lua script whose strings "@name@" stand for the
# files of that folder: each becomes a Lua string holding that file's bytes,
# escaped only where a quoted string needs it. The script then carries the
# files as they are, with nothing to decode when it runs, and keeps its line
# numbers, as the escaped bytes hold no line break.

# The bytes of hex (two lowercase digits a byte) as C array elements.
function(hex_to_elements hex out)
	string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," elements "${hex}")
	set(${out} "${elements}" PARENT_SCOPE)
endfunction()

# The bytes of the file at path as elements, escaped for the inside of a Lua
# quoted string: the backslash first, so the escapes added after it stay as
# they are, and a zero as three digits, so a digit after it cannot join the
# escape.
function(lua_string_elements path out)
	file(READ "${path}" hex HEX)
	hex_to_elements("${hex}" elements)
	string(REPLACE "0x5c," "0x5c,0x5c," elements "${elements}")
	string(REPLACE "0x22," "0x5c,0x22," elements "${elements}")
	string(REPLACE "0x0a," "0x5c,0x6e," elements "${elements}")
	string(REPLACE "0x0d," "0x5c,0x72," elements "${elements}")
	string(REPLACE "0x00," "0x5c,0x30,0x30,0x30," elements "${elements}")
	set(${out} "${elements}" PARENT_SCOPE)
endfunction()

# The elements of the input's bytes from offset on, length of them (all
# that remain when length is -1).
function(input_elements offset length out)
	set(elements "")
	if(length EQUAL -1)
		file(READ "${INPUT}" hex OFFSET ${offset} HEX)
		hex_to_elements("${hex}" elements)
	elseif(length GREATER 0)
		file(READ "${INPUT}" hex OFFSET ${offset} LIMIT ${length} HEX)
		hex_to_elements("${hex}" elements)
	endif()
	set(${out} "${elements}" PARENT_SCOPE)
endfunction()

if(DEFINED FILES)
	# The input read as text finds the strings "@name@"; its bytes around
	# them are copied as they are.
	file(READ "${INPUT}" text)
	set(bytes "")
	set(offset 0)
	set(rest "${text}")
	set(pattern "\"@([^\"@\n]+)@\"")
	string(REGEX MATCH "${pattern}" placeholder "${rest}")
	while(NOT placeholder STREQUAL "")
		set(file "${FILES}/${CMAKE_MATCH_1}")
		if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
			message(FATAL_ERROR "${INPUT}: no file ${file} for the string ${placeholder}")
		endif()
		# The quotes stay; the name between them gives way to the file.
		string(FIND "${rest}" "${placeholder}" start)
		math(EXPR length "${start} + 1")
		input_elements(${offset} ${length} elements)
		lua_string_elements("${file}" file_elements)
		string(APPEND bytes "${elements}${file_elements}")
		string(LENGTH "${placeholder}" placeholder_length)
		math(EXPR offset "${offset} + ${start} + ${placeholder_length} - 1")
		string(SUBSTRING "${text}" ${offset} -1 rest)
		string(REGEX MATCH "${pattern}" placeholder "${rest}")
	endwhile()
	input_elements(${offset} -1 elements)
	string(APPEND bytes "${elements}")
else()
	file(READ "${INPUT}" hex HEX)
	hex_to_elements("${hex}" bytes)
endif()

# Each element is five characters, "0xhh,".
string(LENGTH "${bytes}" elements_length)
math(EXPR size "${elements_length} / 5")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}"
"// Generated from ${INPUT}; do not edit.\n"
"#include \"common/EmbeddedText.h\"\n"
"namespace kivo\n{\nnamespace embedded\n{\n"
"static const unsigned char bytes[] = {\n${bytes}0x00\n};\n"
"extern const EmbeddedText ${SYMBOL};\n"
"const EmbeddedText ${SYMBOL} = {reinterpret_cast<const char *>(bytes), ${size}};\n"
"} // embedded\n} // kivo\n")
