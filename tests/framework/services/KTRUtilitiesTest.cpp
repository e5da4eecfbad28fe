#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "framework/services/KTRUtilities.h"

namespace lm {
namespace {

template <class T>
std::shared_ptr<T> Get(const KTRValue* value) {
  const auto* held = value == nullptr ? nullptr : std::get_if<std::shared_ptr<T>>(value);
  return held == nullptr ? nullptr : *held;
}

TEST(KTRUtilitiesTest, ATreeReadFromJsonIsCopiedAtEveryLevel) {
  const std::optional<Json> json =
      JsonReader::Parse(R"({"name":"Hill","pieces":[{"id":3,"pos":[1.5,-2]},true,null]})");
  ASSERT_TRUE(json);
  const auto source = std::get<std::shared_ptr<KTRDictionary>>(KTRUtilities::FromJson(*json));
  const auto copy = KTRUtilities::CopyDictionary(*source);

  const auto pieces = Get<KTRList>(copy->Find("pieces"));
  ASSERT_NE(pieces, nullptr);
  EXPECT_NE(pieces, Get<KTRList>(source->Find("pieces")));
  ASSERT_EQ(pieces->items.size(), 3u);
  EXPECT_EQ(std::get<bool>(pieces->items[1]), true);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(pieces->items[2])) << "null stays empty";
  const auto piece = Get<KTRDictionary>(&pieces->items[0]);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(std::get<int64_t>(*piece->Find("id")), 3);
  EXPECT_EQ(std::get<double>(Get<KTRList>(piece->Find("pos"))->items[0]), 1.5);

  // Changing the innermost copy leaves the source as it was.
  piece->Set("id", int64_t{9});
  Get<KTRList>(piece->Find("pos"))->items.clear();
  const auto sourcePiece = Get<KTRDictionary>(&Get<KTRList>(source->Find("pieces"))->items[0]);
  EXPECT_EQ(std::get<int64_t>(*sourcePiece->Find("id")), 3);
  EXPECT_EQ(Get<KTRList>(sourcePiece->Find("pos"))->items.size(), 2u);
  EXPECT_EQ(std::get<std::string>(*copy->Find("name")), "Hill");
}

// Which nested containers each copy copies again and which it shares with the source.
TEST(KTRUtilitiesTest, EachCopySharesOnlyTheByteKeyedDictionariesOutsideItsOwnKind) {
  const auto other = std::make_shared<const int>(7);
  const auto Fill = [&](auto& container, auto add) {
    add(container, KTRValue(std::make_shared<KTRDictionary>()));
    add(container, KTRValue(std::make_shared<KTRByteDictionary>()));
    add(container, KTRValue(std::make_shared<KTRList>()));
    add(container, KTRValue(std::shared_ptr<const void>(other)));
    add(container, KTRValue(std::shared_ptr<KTRList>()));
  };
  KTRDictionary text;
  Fill(text, [i = 0](KTRDictionary& d, KTRValue v) mutable { d.Set(std::to_string(i++), v); });
  KTRByteDictionary bytes;
  Fill(bytes, [i = 0](KTRByteDictionary& d, KTRValue v) mutable {
    d.Set(static_cast<uint8_t>(200 + i++), v);
  });
  KTRList list;
  Fill(list, [](KTRList& l, KTRValue v) { l.items.push_back(v); });

  const auto Values = [](const auto& container) {
    std::vector<KTRValue> values;
    if constexpr (std::is_same_v<std::decay_t<decltype(container)>, KTRList>) {
      values = container.items;
    } else {
      for (const auto& [key, value] : container.entries())
        values.push_back(value);
    }
    return values;
  };
  const struct {
    const char* what;
    std::vector<KTRValue> source;
    std::vector<KTRValue> copy;
    bool byteKeyedShared;
  } cases[] = {
      {"text keys", Values(text), Values(*KTRUtilities::CopyDictionary(text)), true},
      {"byte keys", Values(bytes), Values(*KTRUtilities::CopyDictionary(bytes)), false},
      {"list", Values(list), Values(*KTRUtilities::CopyList(list)), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.copy.size(), 5u);
    EXPECT_NE(Get<KTRDictionary>(&c.copy[0]), Get<KTRDictionary>(&c.source[0]));
    EXPECT_NE(Get<KTRDictionary>(&c.copy[0]), nullptr);
    EXPECT_EQ(Get<KTRByteDictionary>(&c.copy[1]) == Get<KTRByteDictionary>(&c.source[1]),
              c.byteKeyedShared);
    EXPECT_NE(Get<KTRList>(&c.copy[2]), Get<KTRList>(&c.source[2]));
    EXPECT_EQ(Get<const void>(&c.copy[3]), other) << "any other object is put in as it is";
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<KTRList>>(c.copy[4]));
    EXPECT_EQ(Get<KTRList>(&c.copy[4]), nullptr) << "an empty value stays empty";
  }
  // Keys keep their order.
  const auto copied = KTRUtilities::CopyDictionary(bytes);
  EXPECT_EQ(copied->entries().front().first, 200);
  EXPECT_EQ(copied->entries().back().first, 204);
}

}  // namespace
}  // namespace lm
