#pragma once
// Hands an SDK answer to the main thread for the AdMob back-end, which drops
// it when the back-end is gone by then.
//
//   admob_detail::PostTo(life, [error](AdmobAdsSystem& self) { self.OnFailed(error); });  // any thread
//
// `life` is the back-end's own shared handle: copying a shared pointer is
// safe from any thread, and the handle inside is only read on the main one.

#include <memory>
#include <utility>

#include "engine/core/Ref.hpp"
#include "engine/thread/MainThreadQueue.hpp"

namespace Zelquin::admob_detail {

template <class Backend, class F>
void PostTo(const std::shared_ptr<engine::Ref<Backend>>& life, F work) {
  engine::MainThreadQueue::Post([life, work = std::move(work)]() mutable {
    if (Backend* self = life ? life->get() : nullptr) work(*self);
  });
}

}  // namespace Zelquin::admob_detail
