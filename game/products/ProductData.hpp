#pragma once
// One product as the aisle knows it: a kind of product in one colour. A
// listed product and every shelf copy of it share one record, and whether a
// product is on the list is decided by the record's identity, never by
// comparing kind and colour.
//
//   auto record = std::make_shared<ProductData>(ProductData{kind, 2});
//
// Shared by the controller's list, the list lines and the shelf products;
// it lives as long as the last of them.

#include <cstdint>
#include <memory>

namespace Supermarket_Game {

class SO_ColorableSprites;

class ProductData {
 public:
  const SO_ColorableSprites* ColorableSprites = nullptr;
  std::int32_t ColorIndex = 0;
};

using ProductRecord = std::shared_ptr<ProductData>;

}  // namespace Supermarket_Game
