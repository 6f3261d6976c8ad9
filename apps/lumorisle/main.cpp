// lumorisle: the desktop game.
#include "apps/lumorisle/DesktopApp.h"

int main(int argc, char** argv) { return lumorisle::DesktopMain(argc, argv); }
