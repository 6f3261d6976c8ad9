// An on-screen back button: behaves exactly like the device back key.
#pragma once

#include "engine/Component.h"

namespace lumorisle {

class MainController;

class BackBut : public engine::Component {
public:
    // Finds the application root among the loaded objects and hands it the back key.
    void Back();
    void Awake() override;

private:
    MainController* main = nullptr;
};

} // namespace lumorisle
