// The component types of the widgets/ folder that screen assets can name.
#include "engine/ComponentRegistry.h"
#include "widgets/AudioManager.h"
#include "widgets/Button_Drag.h"
#include "widgets/Button_Press.h"
#include "widgets/Button_Release.h"
#include "widgets/CoinRefresh.h"
#include "widgets/EffectFrame.h"
#include "widgets/FishMove.h"
#include "widgets/FrameImage.h"
#include "widgets/ImageSpiner.h"
#include "widgets/LifeRefresh.h"
#include "widgets/MusicManager.h"
#include "widgets/NumberStep.h"
#include "widgets/Particle.h"
#include "widgets/Particles.h"
#include "widgets/StartTip.h"
#include "widgets/ThrowMeAnException.h"
#include "widgets/WordTip.h"

namespace lumorisle {

// Ties each component type to the name by which screen assets refer to it. The names are plain
// strings, independent of the C++ class names, so renaming a class leaves assets working as long
// as its string stays the same. A new widget that assets should be able to name needs its include
// and an entry here.
void RegisterWidgetsComponents(engine::ComponentRegistry& registry)
{
    registry.Register<AudioManager>("AudioManager");
    registry.Register<MusicManager>("MusicManager");
    registry.Register<Button_Press>("Button_Press");
    registry.Register<Button_Release>("Button_Release");
    registry.Register<Button_Drag>("Button_Drag");
    registry.Register<NumberStep>("NumberStep");
    registry.Register<CoinRefresh>("CoinRefresh");
    // The base class ModelCounter has no entry because its Value() is pure virtual, so only
    // concrete counters can be created.
    registry.Register<LifeRefresh>("LifeRefresh");
    registry.Register<StartTip>("StartTip");
    registry.Register<WordTip>("WordTip");
    registry.Register<FrameImage>("FrameImage");
    registry.Register<EffectFrame>("EffectFrame");
    registry.Register<Particles>("Particles");
    registry.Register<Particle>("Particle");
    registry.Register<FishMove>("FishMove");
    registry.Register<ImageSpiner>("ImageSpiner");
    registry.Register<ThrowMeAnException>("ThrowMeAnException");
}

} // namespace lumorisle
