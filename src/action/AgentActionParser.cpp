#include "action/AgentActionParser.h"

#include "action/AAToken.h"

namespace plx {

std::unique_ptr<AAToken> AgentActionParser::Parse(std::string const&) { return nullptr; }

}  // namespace plx
