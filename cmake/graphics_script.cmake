# Writes the final graphics script: the template with the default font file
# as base64 text and the font's licence filled in, both read from the
# installed font package.
# Called as: cmake -DTEMPLATE=<graphics.lua> -DFONT=<Vera.ttf>
#     -DLICENSE=<copyright file> -DOUTPUT=<file> -P graphics_script.cmake
execute_process(COMMAND base64 -w 76 "${FONT}"
	OUTPUT_VARIABLE font_base64
	RESULT_VARIABLE status
	OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
	message(FATAL_ERROR "Could not encode ${FONT} as base64 (coreutils base64)")
endif()

# The licence is the stanza "License: Bitstream" of the Debian copyright
# file: its body lines are indented by one space, and a lone "." stands for
# an empty line.
file(STRINGS "${LICENSE}" lines)
set(license "")
set(inside FALSE)
foreach(line IN LISTS lines)
	if(line STREQUAL "License: Bitstream")
		set(inside TRUE)
		set(license "")
	elseif(inside)
		if(line MATCHES "^ (.*)$")
			set(text "${CMAKE_MATCH_1}")
			if(text STREQUAL ".")
				set(text "")
			endif()
			string(APPEND license "${text}\n")
		else()
			set(inside FALSE)
		endif()
	endif()
endforeach()
string(STRIP "${license}" license)
if(license STREQUAL "")
	message(FATAL_ERROR "No Bitstream licence found in ${LICENSE}")
endif()

file(READ "${TEMPLATE}" script)
string(REPLACE "@VERA_LICENSE@" "${license}" script "${script}")
string(REPLACE "@VERA_TTF_BASE64@" "${font_base64}" script "${script}")
file(WRITE "${OUTPUT}" "${script}")
