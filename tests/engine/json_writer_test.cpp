/*
 * Checks the streaming JSON writer against json::dump, which serves as the reference. A recursive
 * helper walks a document and repeats it as calls on the writer, and the text taken from the
 * writer must equal the dump. A last test shows that one writer can be used again after take.
 */
#include "engine/json_writer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/json.h"

namespace {

using engine::json::OrderedJson;
using engine::json::PrettyWriter;

// Writes an ordered document through the writer, value by value.
void write(PrettyWriter& out, const OrderedJson& value) {
    if (value.is_object()) {
        out.begin_object();
        for (const auto& [key, item] : value.items()) {
            out.key(key);
            write(out, item);
        }
        out.end_object();
    } else if (value.is_array()) {
        out.begin_array();
        for (const auto& item : value)
            write(out, item);
        out.end_array();
    } else if (value.is_boolean()) {
        out.value(value.get<bool>());
    } else if (value.is_number_integer()) {
        // Integers must fit an int, which the values below do up to both limits; a larger one
        // would be cut here without an error.
        out.value(value.get<int>());
    } else {
        // Whatever is left is taken for a text: get_ref throws on a null or a floating-point
        // number, so a document used here must hold neither.
        out.value(value.get_ref<const std::string&>());
    }
}

// The writer's text is dump()'s, byte for byte: the save's format must not move.
TEST(PrettyWriter, WritesExactlyWhatDumpPrints) {
    // Texts that need care: characters to escape, a slash that needs no escape, control bytes, and
    // several kinds of broken UTF-8, such as a three-byte character cut after two bytes.
    const std::string strings[] = {
        "",
        "逆命者",
        "quote \" backslash \\ slash /",
        "\b\t\n\f\r and \x01\x1f\x7f",
        "emoji \xF0\x9F\x90\x89 and \xE2\x82\xAC",
        "bad \xFF byte",
        "cut \xE4\xB8",
        "overlong \xC0\xAF and surrogate \xED\xA0\x80",
    };
    OrderedJson document = OrderedJson::object();
    document["空"] = OrderedJson::object();
    document["空表"] = OrderedJson::array();
    document["数"] = OrderedJson::array({0, -1, INT_MAX, INT_MIN, 42});
    document["真假"] = OrderedJson::array({true, false});
    // The key does not exist at first: [] creates it as null, and the first push_back turns it
    // into an array.
    for (std::size_t i = 0; i < std::size(strings); ++i)
        document["文本"].push_back(strings[i]);
    document["表中表"] = OrderedJson::array(
        {OrderedJson::object({{"物品名", "灵草"}, {"起始列", -1}, {"空", OrderedJson::array()}}),
         OrderedJson::array({OrderedJson::array(), OrderedJson::object()})});
    // Keys need escaping as much as values do, hence the tab and the quote.
    document[std::string("键\t\"")] = "值";
    for (const OrderedJson& value :
         {document, OrderedJson::object(), OrderedJson::array(), OrderedJson("单独")}) {
        PrettyWriter out;
        write(out, value);
        EXPECT_EQ(out.take(), engine::json::dump(value));
    }
}

TEST(PrettyWriter, StartsOverAfterTake) {
    PrettyWriter out;
    out.begin_array();
    out.value(1);
    out.end_array();
    EXPECT_EQ(out.take(), "[\n    1\n]");
    // No comma or indent may be left over from the array before, so the text comes out bare.
    out.value("再来");
    EXPECT_EQ(out.take(), "\"再来\"");
}

}  // namespace
