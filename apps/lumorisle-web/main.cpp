// lumorisle-web: the game in a browser page.
#include "apps/lumorisle-web/WebApp.h"

int main()
{
    return lumorisle::WebMain();
}
