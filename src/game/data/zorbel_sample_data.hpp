// The framework's sample data objects, kept so that stores written with them still read back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/backend/abstract_remote_data.hpp"
#include "common/backend/reference_path.hpp"
#include "common/data/abstract_data.hpp"
#include "game/type_module.hpp"

namespace tw::game {

// A small value record; binding holds records through shared pointers.
class ZorbelCustomStruct : public common::AbstractData {
 public:
  int32_t IntVar = 0;
  float FloatVar = 0.0f;
  std::string StringVar;
  TW_DATA_FIELDS(ZorbelCustomStruct, common::AbstractData, IntVar, FloatVar, StringVar)
};

class ZorbelMainData : public common::AbstractRemoteData {
 public:
  int32_t RootInt = 0;
  std::shared_ptr<ZorbelCustomStruct> RootStruct = std::make_shared<ZorbelCustomStruct>();
  TW_DATA_FIELDS(ZorbelMainData, common::AbstractRemoteData, RootInt, RootStruct)
  TW_REFERENCE_PATH(ZorbelMainData, "main")
};

class ZorbelSessionData : public common::AbstractRemoteData {
 public:
  double Tick = 0.0;
  int32_t Counter = 0;
  TW_DATA_FIELDS(ZorbelSessionData, common::AbstractRemoteData, Tick, Counter)
  TW_REFERENCE_PATH(ZorbelSessionData, "session")
};

}  // namespace tw::game
