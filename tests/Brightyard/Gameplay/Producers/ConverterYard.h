#pragma once
// A converter (water or paint producer) on its build area, with input and output stacks and a
// battery producer's build area standing in for the battery producer, for the converter tests.
#include <memory>
#include <string>

#include "../ProductionFixture.h"

namespace Brightyard::Testing {

template <class Converter>
class ConverterYard : public ProductionFixture {
protected:
    // The converter, hidden until its area is built; `inputItems` wait on the input stack.
    Converter& MakeYard(const LevelRecord& level, const int inputItems,
                        const Definitions::ItemType inputType) {
        input = &MakeStack("Input", 0, {4, 0, 0});
        output = &MakeStack("Output", 0, {-4, 0, 0});
        for (int i = 0; i < inputItems; ++i)
            input->CreateItem(inputType);
        machine = &scene.CreateObject("Converter");
        machine->GetTransform().SetPosition({0.0f, 0.0f, -4.0f});
        machine->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        machine->SetActive(false);
        converter = &machine->AttachComponent<Converter>();
        data = MakeProducerData({level});
        converter->data = data;
        converter->inputStackArea = input;
        converter->outputStackArea = output;
        area = &MakeBuildArea("ConverterArea", *machine);
        batteryArea = &MakeBuildArea("BatteryArea", scene.CreateObject("BatteryMachine"));
        manager->batteryBuildArea = batteryArea;
        Frame();
        return *converter;
    }

    std::shared_ptr<Data::ProducerData> data;
    Gameplay::Areas::StackArea* input = nullptr;
    Gameplay::Areas::StackArea* output = nullptr;
    Engine::Core::Object* machine = nullptr;
    Converter* converter = nullptr;
    Gameplay::BuildArea* area = nullptr;
    Gameplay::BuildArea* batteryArea = nullptr;
};

}  // namespace Brightyard::Testing
