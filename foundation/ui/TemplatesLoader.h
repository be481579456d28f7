#pragma once
// Instantiates a list of templates at given placements under a parent when it starts, then (by default)
// destroys its own node; loads already asked for still complete and place their instances.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"

struct TemplateInfo {
    std::string Path;
    engine::Vector3 Position;
    engine::Vector3 Rotation;  // Euler angles in degrees
    engine::Vector3 Scale{1.0f, 1.0f, 1.0f};

    template <typename D>
    static void Describe(D& d) {
        d.Field("Path", &TemplateInfo::Path)
            .Field("Position", &TemplateInfo::Position)
            .Field("Rotation", &TemplateInfo::Rotation)
            .Field("Scale", &TemplateInfo::Scale);
    }
};

class TemplatesLoader : public engine::Component {
public:
    std::vector<TemplateInfo> TemplateInfos;
    engine::NodeRef Parent;
    bool DestroySelf = true;
    // Templates from the application's built-in resources, at once, instead of the asset loader.
    bool UseResourcesLoad = false;

    // A copy of the template named like it, placed by the info (as world values: the copy has no parent yet),
    // then attached under `parent` keeping its world placement.
    static engine::Node* InstantiateNode(const engine::Template& source, const TemplateInfo& info,
                                         engine::Node* parent);

protected:
    void OnStart() override;
};
