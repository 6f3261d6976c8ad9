// A picture that turns at a steady speed.
#include "widgets/ImageSpiner.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace lumorisle {

void ImageSpiner::Configure(const nlohmann::json& f) { speed = f.value("speed", speed); }

void ImageSpiner::Update() { Step(engine::Time::DeltaTime()); }

void ImageSpiner::Step(float dt) { gameObject()->SetLocalRotation(gameObject()->LocalRotation() + speed * dt); }

} // namespace lumorisle
