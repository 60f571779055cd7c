/*
 * Gives each Object, copies included, a fresh id and its own life token, which the destructor
 * clears.
 */
#include "platform/core/object.h"

namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>(LifeToken{this})), id_(nextInstanceId++) {}

Object::Object(const Object& other)
    : name(other.name), life_(std::make_shared<LifeToken>(LifeToken{this})), id_(nextInstanceId++) {}

Object::~Object() { life_->object = nullptr; }
