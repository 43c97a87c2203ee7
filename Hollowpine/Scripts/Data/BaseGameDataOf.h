#pragma once
// A project's configuration asset typed by itself: T names its file with a static AssetPath
// and declares its fields after type.Base<BaseGameData>(). T::Instance() is the one asset of
// the type, loaded on first use; null, with the reason logged, when the file cannot be read.
#include <memory>
#include <string>

#include "Engine/Data/Assets.h"
#include "Engine/Platform/Log.h"
#include "Hollowpine/Scripts/Data/BaseGameData.h"

namespace Hollowpine::Scripts::Data {

template <class T>
class BaseGameDataOf : public BaseGameData {
public:
    static std::shared_ptr<const T> Instance() {
        std::string error;
        auto loaded = Engine::Data::Assets::Load<T>(T::AssetPath, error);
        if (!loaded) Engine::Platform::Log::Error("{}", error);
        return loaded;
    }
};

}  // namespace Hollowpine::Scripts::Data
