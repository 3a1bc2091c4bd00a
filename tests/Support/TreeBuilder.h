/*
 * Builds one nested JSON object through chained calls, each of which returns the builder itself.
 * Single-valued settings replace an earlier value for the same key, while components and children
 * are appended in call order.
 */
#pragma once
// Object-tree records made in code: TreeBuilder("Level 3").Layer("Terrain").Component("BoxCollider",
// {{"size", {1, 2, 3}}}).Child(TreeBuilder("Station 1")).Json() gives the record's JSON.

#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

class TreeBuilder {
public:
    // The double braces make an object with one key, not an array.
    explicit TreeBuilder(std::string name) : json_({{"name", std::move(name)}}) {}

    TreeBuilder& Tag(std::string tag) { return Set("tag", std::move(tag)); }
    TreeBuilder& Layer(std::string layer) { return Set("layer", std::move(layer)); }
    TreeBuilder& Inactive() { return Set("active", false); }
    TreeBuilder& Position(glm::vec3 p) { return Set("position", {p.x, p.y, p.z}); }
    TreeBuilder& Rotation(glm::vec3 r) { return Set("rotation", {r.x, r.y, r.z}); }
    TreeBuilder& Scale(glm::vec3 s) { return Set("scale", {s.x, s.y, s.z}); }
    TreeBuilder& Component(std::string type, nlohmann::json fields = nlohmann::json::object()) {
        nlohmann::json entry = {{"type", std::move(type)}};
        // An empty `fields` is left out, so the entry holds only its type.
        if (!fields.empty()) {
            entry["fields"] = std::move(fields);
        }
        // Indexing a missing key gives null, which push_back turns into an array; without
        // components the key stays absent.
        json_["components"].push_back(std::move(entry));
        return *this;
    }
    TreeBuilder& Child(const TreeBuilder& child) {
        // Stores a copy, so finish the child first: later changes to it do not reach this tree.
        json_["children"].push_back(child.Json());
        return *this;
    }
    const nlohmann::json& Json() const { return json_; }

    static nlohmann::json ObjectRef(std::string path) { return {{"object", std::move(path)}}; }
    static nlohmann::json PathRef(std::string path) { return {{"path", std::move(path)}}; }
    static nlohmann::json AddressRef(std::string address) { return {{"address", std::move(address)}}; }

private:
    TreeBuilder& Set(const char* key, nlohmann::json value) {
        json_[key] = std::move(value);
        return *this;
    }

    nlohmann::json json_;
};
