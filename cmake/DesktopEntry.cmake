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

# The Actions= key and the [Desktop Action] groups of a menu entry, one
# action per theme id given after `binary` (an Exec argument made by
# trivulya_desktop_exec_argument), each named TRIVULYA_THEME_NAME_<id> and
# playing `trivulya --theme <id>`. Both are empty without themes.
function(trivulya_desktop_actions out_key out_groups binary)
    set(key "")
    set(groups "")
    if(ARGN)
        list(JOIN ARGN ";" ids)
        set(key "Actions=${ids};")
        foreach(id IN LISTS ARGN)
            # Alone in the icon's menu the name must say it is a theme.
            trivulya_desktop_string(name "Тема «${TRIVULYA_THEME_NAME_${id}}»")
            string(APPEND groups "\n[Desktop Action ${id}]\nName=${name}\n"
                   "Exec=${binary} --theme ${id}\n")
        endforeach()
    endif()
    set(${out_key} "${key}" PARENT_SCOPE)
    set(${out_groups} "${groups}" PARENT_SCOPE)
endfunction()
