/*
 * Ties the members of the test records and components to the keys that scene and data text use,
 * then registers the components under their qualified names. In a Declare chain, a modifier such
 * as Range or Required applies to the Field just before it. Mover's OnCreate records what was
 * ready when it ran and adds a line to the same journal that the hooks in the header write to.
 */
#include "TestComponents.h"

#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"

namespace DataTest {

// The static is built on the first call, so the list exists whichever hook writes first. It lasts
// for the whole process, and lines stay in it from one test to the next until a caller clears
// them.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Requirement::Declare(TypeDeclaration<Requirement>& type) {
    type.Field("mode", &Requirement::mode).Field("count", &Requirement::count);
}

void Settings::Declare(TypeDeclaration<Settings>& type) {
    type.Field("gravity", &Settings::gravity).Field("title", &Settings::title);
}

void Counter::Declare(TypeDeclaration<Counter>& type) {
    type.Field("count", &Counter::count)
        .Method("Add", &Counter::Add)
        .Method("AddMany", &Counter::AddMany);
}

void Builder::Declare(TypeDeclaration<Builder>& type) {
    type.Field("cost", &Builder::cost)
        .State("_pings", &Builder::_pings)
        .Method("Ping", &Builder::Ping);
}

void Crane::Declare(TypeDeclaration<Crane>& type) {
    type.Base<Builder>().Field("reach", &Crane::reach);
}

// holder and settings are each followed by their own Required. length has none, so it may be left
// out and keeps its default of 1.
void Hook::Declare(TypeDeclaration<Hook>& type) {
    type.Field("holder", &Hook::holder)
        .Required()
        .Field("settings", &Hook::settings)
        .Required()
        .Field("length", &Hook::length);
}

void Mover::OnCreate() {
    // True only when all three references were set by the time this hook ran; one empty reference
    // makes it false.
    _awakeSawReferences = anchor && builder && buildable;
    // Stored by value, so moving the object later does not change what the test reads back.
    _awakePosition = GetTransform().Position();
    Journal().push_back("awake mover " + label);
}

// Range(0, 100) covers count alone; speed before it and flag after it carry no limits.
void Mover::Declare(TypeDeclaration<Mover>& type) {
    type.Field("speed", &Mover::speed)
        .Field("count", &Mover::count)
        .Range(0, 100)
        .Field("flag", &Mover::flag)
        .Field("label", &Mover::label)
        .Field("mode", &Mover::mode)
        .Field("offset", &Mover::offset)
        .Field("turn", &Mover::turn)
        .Field("tint", &Mover::tint)
        .Field("pixel", &Mover::pixel)
        .Field("requirements", &Mover::requirements)
        .Field("slots", &Mover::slots)
        .Field("target", &Mover::target)
        .Field("anchor", &Mover::anchor)
        .Field("builder", &Mover::builder)
        .Field("buildable", &Mover::buildable)
        .Field("counter", &Mover::counter)
        .Field("maybe", &Mover::maybe)
        .Field("path", &Mover::path)
        .Field("onDone", &Mover::onDone)
        .Field("settings", &Mover::settings)
        .Field("spawn", &Mover::spawn)
        .State("_ticks", &Mover::_ticks)
        .State("_awakeSawReferences", &Mover::_awakeSawReferences)
        .State("_awakePosition", &Mover::_awakePosition);
}

}  // namespace DataTest

ENGINE_COMPONENT(DataTest::Counter);
ENGINE_COMPONENT(DataTest::Builder);
ENGINE_COMPONENT(DataTest::Mover);
ENGINE_COMPONENT(DataTest::Crane);
ENGINE_COMPONENT(DataTest::Hook);
