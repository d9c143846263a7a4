# SPDX-License-Identifier: GPL-3.0-or-later
# Values for a desktop entry, escaped as the freedesktop.org desktop entry format asks.

# A string value (Path=): a backslash is written as two.
function(trivulya_desktop_string out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# One argument of Exec=, quoted whatever it holds, so a space cannot split it:
# inside the quotes ", `, $ and \ take a backslash, and the string escape
# that is applied first doubles every backslash again; % is written %%.
function(trivulya_desktop_exec_argument out value)
    string(REPLACE "\\" "\\\\\\\\" value "${value}")
    string(REPLACE "\"" "\\\\\"" value "${value}")
    string(REPLACE "`" "\\\\`" value "${value}")
    string(REPLACE "$" "\\\\$" value "${value}")
    string(REPLACE "%" "%%" value "${value}")
    set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()
