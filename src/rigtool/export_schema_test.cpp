// The JSON Schema of export's records (doc/rigtool-export.schema.json)
// against the field model it describes: the keys of each simulation in
// their order, each field's type, scale, unit, bounds and whether it is
// worked out from another, so that neither can change without the other.
// The schema's own validity and export's output against it are checked by
// a JSON Schema validator (tests/rigtool_export_schema_test.py).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "report/decimal.h"
#include "report/record_layout.h"
#include "report/record_table.h"
#include "report/setup_fields.h"
#include "rigtool/output.h"
#include "rigtool/setup_head.h"

namespace rigtool {
namespace {

using Json = nlohmann::ordered_json;

Json read_schema() {
  std::ifstream in(RIGPRINT_EXPORT_SCHEMA, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << RIGPRINT_EXPORT_SCHEMA;
  return Json::parse(in, nullptr, false);
}

// The keys of an object, in the order the file lists them.
std::vector<std::string> keys_of(const Json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) {
    keys.push_back(it.key());
  }
  return keys;
}

// A bound as the schema writes it: `integer` units at `scale`, as the
// decimal text export writes, read as the validator reads a number.
double bound(std::int64_t integer, int scale) {
  return std::stod(report::shortest_text(
      report::Decimal{integer, report::decimals_of(scale)}));
}

int scale_of(const report::SetupField& field) {
  int scale = 1;
  for (int d = 0; d < field.decimals; ++d) scale *= 10;
  return scale;
}

class ExportSchema : public ::testing::Test {
 protected:
  void SetUp() override {
    schema_ = read_schema();
    ASSERT_TRUE(schema_.is_object()) << "not JSON";
  }

  const Json& def(const std::string& name) const {
    return schema_.at("$defs").at(name);
  }

  Json schema_;
};

TEST_F(ExportSchema, DescribesAnArrayOfRecordsInDraft202012) {
  EXPECT_EQ(schema_["$schema"], "https://json-schema.org/draft/2020-12/schema");
  EXPECT_EQ(schema_["type"], "array");
  EXPECT_EQ(schema_["items"], Json({{"$ref", "#/$defs/setup"}}));
}

TEST_F(ExportSchema, ARecordHasExportsKeysInTheirOrder) {
  std::vector<std::string> keys;
  for (const Column& column : setup_head_columns()) keys.push_back(column.name);
  keys.insert(keys.end(), {"size", "fields", "raw"});
  const Json& setup = def("setup");
  EXPECT_EQ(keys_of(setup.at("properties")), keys);
  EXPECT_EQ(setup.at("required"), Json(keys));
  EXPECT_EQ(setup.at("additionalProperties"), false);

  // Every simulation by its key, each with the fields of its own.
  std::vector<std::string> sims;
  for (const report::SimDescriptor* sim : report::simulations()) {
    sims.push_back(sim->key);
  }
  EXPECT_EQ(setup.at("properties").at("sim").at("enum"), Json(sims));
  const Json& cases = setup.at("allOf");
  ASSERT_EQ(cases.size(), sims.size());
  for (std::size_t i = 0; i < sims.size(); ++i) {
    EXPECT_EQ(cases[i].at("if"),
              Json({{"properties", {{"sim", {{"const", sims[i]}}}}}}));
    EXPECT_EQ(
        cases[i].at("then"),
        Json({{"properties",
               {{"fields", {{"$ref", "#/$defs/" + sims[i] + "_fields"}}}}}}));
  }
}

TEST_F(ExportSchema, EachSimulationHasTheKeysOfTheFieldModelInTheirOrder) {
  for (const report::SimDescriptor* sim : report::simulations()) {
    SCOPED_TRACE(sim->key);
    std::vector<std::string> keys;
    for (const report::SetupField* field : report::setup_fields(sim->kind)) {
      keys.push_back(field->key);
    }
    const Json& fields = def(std::string(sim->key) + "_fields");
    EXPECT_EQ(keys_of(fields.at("properties")), keys);
    EXPECT_EQ(fields.at("required"), Json(keys));
    EXPECT_EQ(fields.at("additionalProperties"), false);
    for (const std::string& key : keys) {
      EXPECT_EQ(fields.at("properties").at(key),
                Json({{"$ref", "#/$defs/" + key}}));
    }
  }
}

TEST_F(ExportSchema, EachFieldHasTheScaleUnitTypeAndBoundsOfItsRows) {
  // The definitions are the record's, the simulations' and one per field,
  // in the model's key order: none left over from a field that is gone.
  std::vector<std::string> names = {"setup"};
  for (const report::SimDescriptor* sim : report::simulations()) {
    names.push_back(std::string(sim->key) + "_fields");
  }
  for (const report::SetupField& field : report::all_setup_fields()) {
    names.push_back(field.key);
  }
  EXPECT_EQ(keys_of(schema_.at("$defs")), names);

  for (const report::SetupField& field : report::all_setup_fields()) {
    SCOPED_TRACE(field.key);
    const Json& d = def(field.key);
    EXPECT_TRUE(d.at("description").is_string());
    const int scale = scale_of(field);
    EXPECT_EQ(d.at("x-scale"), scale);
    if (field.unit.empty()) {
      EXPECT_FALSE(d.contains("x-unit"));
    } else {
      EXPECT_EQ(d.at("x-unit"), field.unit);
    }
    EXPECT_EQ(d.value("readOnly", false), field.derived);
    // Not multipleOf: validators check it in binary floating point, where
    // 0.07 is no multiple of 0.01.
    EXPECT_FALSE(d.contains("multipleOf"));

    for (const report::SimDescriptor* sim : report::simulations()) {
      if (!field.belongs_to(sim->kind)) continue;
      SCOPED_TRACE(sim->key);
      if (field.derived) {
        const report::DerivedField* row =
            report::find_derived_field(*sim, field.key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->scale, scale);
        EXPECT_EQ(d.at("x-derived-from"), std::string(row->from->key));
        EXPECT_EQ(d.at("type"), "number");
        EXPECT_EQ(d.at("minimum"),
                  bound(row->units(report::min_integer(*row->from)), scale));
        EXPECT_EQ(d.at("maximum"),
                  bound(row->units(report::max_integer(*row->from)), scale));
        continue;
      }
      const report::StoredField* row =
          report::find_stored_field(*sim, field.key);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->scale, scale);
      EXPECT_FALSE(d.contains("x-derived-from"));
      if (field.named) {
        // A name, or the number of a compound that has none.
        const Json names_and_numbers = {
            {{"enum", report::kCompoundNames}},
            {{"type", "integer"},
             {"minimum", report::kCompoundNames.size()},
             {"maximum", report::max_integer(*row)}}};
        EXPECT_EQ(d.at("anyOf"), names_and_numbers);
        EXPECT_FALSE(d.contains("type"));
        continue;
      }
      EXPECT_EQ(d.at("type"), scale == 1 ? "integer" : "number");
      EXPECT_EQ(d.at("minimum"), bound(report::min_integer(*row), scale));
      EXPECT_EQ(d.at("maximum"), bound(report::max_integer(*row), scale));
    }
  }
}

}  // namespace
}  // namespace rigtool
