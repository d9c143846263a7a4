#pragma once

// Title, version and icon of the application; its title captions the main
// window's task bar entry and every message box.
void SetUpApplication();
