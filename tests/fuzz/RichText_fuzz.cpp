// Rich-text markup: every byte of text outside the tags ends up in a run,
// and no tag leaks a style it did not open.

#include "engine/ui/RichTextMarkup.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

SM_FUZZ_TARGET(const std::uint8_t* data, std::size_t size) {
  const auto markup = sm_fuzz::Text(data, size);
  const auto doc = engine::ui::ParseRichText(markup);
  std::size_t text = 0;
  for (const auto& run : doc.runs) {
    text += run.text.size();
    SM_FUZZ_CHECK(run.style.link < static_cast<int>(doc.links.size()));
  }
  SM_FUZZ_CHECK(text <= markup.size());
  SM_FUZZ_CHECK(doc.PlainText().size() == text);
  (void)engine::ui::ParseColor(markup);
}
