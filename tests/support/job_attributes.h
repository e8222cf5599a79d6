// A job's attributes as the test print server reports them.
#pragma once

#include <cups/cups.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

using JobAttributes = std::map<std::string, std::string>;

// Job `id`'s attributes among `names`, each as the server formats its value;
// empty when the server could not be asked.
inline JobAttributes jobAttributes(int id, std::initializer_list<const char*> names) {
  const std::vector<const char*> wanted(names);
  JobAttributes found;
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/jobs/%d", id);
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(wanted.size()), nullptr, wanted.data());
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  for (ipp_attribute_t* a = response ? ippFirstAttribute(response) : nullptr; a;
       a = ippNextAttribute(response)) {
    if (ippGetGroupTag(a) != IPP_TAG_JOB || !ippGetName(a)) continue;
    char value[256];
    ippAttributeString(a, value, sizeof value);
    found[ippGetName(a)] = value;
  }
  ippDelete(response);
  return found;
}
