#pragma once
// Base of every data asset that Resources loads from a JSON file; the loader
// sets `name` to the file's stem ("apple" for Fruits/apple.json).
//
//   struct SO_Fruit : engine::DataAsset { int price = 0; };
//   SM_JSON_MEMBERS(SO_Fruit, price)
//
// Assets are owned by Resources and live until the end of the run.

#include <string>

namespace engine {

struct DataAsset {
  std::string name;
};

}  // namespace engine
