// Reads the committed reference tables: comment lines start with '#', then a header row naming
// the columns, then one row of comma-separated values per case.
#pragma once
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct ReferenceRow {
  std::map<std::string, std::string> cells;
  double number(const std::string& column) const { return std::stod(cells.at(column)); }
  const std::string& text(const std::string& column) const { return cells.at(column); }
};

inline std::vector<ReferenceRow> read_reference(const std::string& name) {
  std::ifstream in(std::string(HK_SOURCE_DIR) + "/tests/real_sky_engine/" + name);
  std::vector<ReferenceRow> rows;
  std::vector<std::string> columns;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, ',')) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    if (columns.empty()) {
      columns = fields;
      continue;
    }
    ReferenceRow row;
    for (std::size_t i = 0; i < columns.size() && i < fields.size(); ++i) row.cells[columns[i]] = fields[i];
    rows.push_back(row);
  }
  return rows;
}
