// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"
#include "Unit1.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    return RunApplication([] { return std::make_unique<TForm1>(); });
}
