# Box2D, which the physics module is written against: version 2.4.1, from
# Debian. KIVO_BOX2D picks how the build gets it:
#   package  Debian's libbox2d (pkg-config "box2d"): the build on this
#            machine's default.
#   source   Debian's source package of the same version, unpacked by
#            tools/setup.sh --armel (tools/box2d-source.sh) into
#            build-armel-box2d/box2d (KIVO_BOX2D_SOURCE names another
#            folder), compiled here into a static library: the armel
#            build's default. There it is tuned for the handheld's ARM926
#            and its calls to libgcc's software floating point, which does
#            every float operation of the library, are direct calls into a
#            static copy instead of calls through the PLT into libgcc_s.
# Sets KIVO_BOX2D_PACKAGE (the pkg-config module to add to the others, or
# nothing) and KIVO_BOX2D_LIBRARIES (what the engine links before them).
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "arm")
	set(KIVO_BOX2D_DEFAULT source)
else()
	set(KIVO_BOX2D_DEFAULT package)
endif()
set(KIVO_BOX2D ${KIVO_BOX2D_DEFAULT} CACHE STRING "Where Box2D comes from: package (Debian's libbox2d) or source (Debian's source package, compiled here)")
set_property(CACHE KIVO_BOX2D PROPERTY STRINGS package source)
set(KIVO_BOX2D_SOURCE ${CMAKE_SOURCE_DIR}/build-armel-box2d/box2d CACHE PATH "Debian's source of Box2D, for KIVO_BOX2D=source")

if(KIVO_BOX2D STREQUAL "package")
	set(KIVO_BOX2D_PACKAGE box2d)
	set(KIVO_BOX2D_LIBRARIES)
elseif(KIVO_BOX2D STREQUAL "source")
	if(NOT EXISTS ${KIVO_BOX2D_SOURCE}/include/box2d/box2d.h)
		message(FATAL_ERROR "No Box2D source in ${KIVO_BOX2D_SOURCE}: run tools/setup.sh --armel")
	endif()
	file(GLOB_RECURSE KIVO_BOX2D_SOURCES ${KIVO_BOX2D_SOURCE}/src/*.cpp)
	add_library(kivo_box2d STATIC ${KIVO_BOX2D_SOURCES})
	target_include_directories(kivo_box2d SYSTEM PUBLIC ${KIVO_BOX2D_SOURCE}/include)
	target_include_directories(kivo_box2d PRIVATE ${KIVO_BOX2D_SOURCE}/src)
	# The library's own code, not ours: its warnings are not checked. Built
	# without run-time type information, which it never uses.
	target_compile_options(kivo_box2d PRIVATE -w -O2 -fno-rtti)
	if(CMAKE_SYSTEM_PROCESSOR STREQUAL "arm")
		target_compile_options(kivo_box2d PRIVATE -mtune=arm926ej-s)
		# libgcc's archive (the floating-point helpers and the rest of what
		# the compiler calls) ahead of the libgcc_s the compiler adds, so
		# the engine's and the library's calls resolve to copies in the
		# executable. Its unwinder lives in libgcc_eh and stays shared.
		execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
			OUTPUT_VARIABLE KIVO_LIBGCC OUTPUT_STRIP_TRAILING_WHITESPACE)
		set(KIVO_BOX2D_LIBRARIES kivo_box2d ${KIVO_LIBGCC})
	else()
		set(KIVO_BOX2D_LIBRARIES kivo_box2d)
	endif()
	set(KIVO_BOX2D_PACKAGE)
else()
	message(FATAL_ERROR "KIVO_BOX2D is ${KIVO_BOX2D}; it takes package or source")
endif()
