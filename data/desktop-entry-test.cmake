# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry's Exec and Path values for install paths a plain one
# would break: each case is a path and what the entry must hold for it.
# Usage: cmake -P desktop-entry-test.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/DesktopEntry.cmake")

set(failures 0)
function(expect kind path expected)
    if(kind STREQUAL "exec")
        trivulya_desktop_exec_argument(got "${path}")
    else()
        trivulya_desktop_string(got "${path}")
    endif()
    if(NOT got STREQUAL expected)
        message(SEND_ERROR "${kind} of [${path}]: got [${got}], expected [${expected}]")
    endif()
endfunction()

expect(exec "/usr/bin/trivulya" [["/usr/bin/trivulya"]])
expect(exec "/opt/my games/bin/trivulya" [["/opt/my games/bin/trivulya"]])
expect(exec [[/opt/"q"/trivulya]] [["/opt/\\"q\\"/trivulya"]])
expect(exec [[/opt/$HOME/`x`/trivulya]] [["/opt/\\$HOME/\\`x\\`/trivulya"]])
expect(exec [[/opt/back\slash/trivulya]] [["/opt/back\\\\slash/trivulya"]])
expect(exec "/opt/100%/trivulya" [["/opt/100%%/trivulya"]])
expect(path "/opt/my games/share/trivulya" [[/opt/my games/share/trivulya]])
expect(path [[/opt/back\slash]] [[/opt/back\\slash]])
