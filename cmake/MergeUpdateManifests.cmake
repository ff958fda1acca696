# Makes the one latest.json a release publishes from the manifests of its builds (run by
# scripts/release): the first one's version, notes and date, with every build's platforms.
#   cmake -DOUTPUT=<latest.json> -DMANIFESTS=<a.json;b.json;...> -P MergeUpdateManifests.cmake
# Builds of different versions are never merged: a shell would be offered a package that is
# not the version the manifest names.

if(NOT DEFINED OUTPUT OR NOT DEFINED MANIFESTS)
  message(FATAL_ERROR "MergeUpdateManifests.cmake: OUTPUT and MANIFESTS are required")
endif()
list(GET MANIFESTS 0 first)
file(READ ${first} merged)
string(JSON version GET "${merged}" version)
foreach(manifest IN LISTS MANIFESTS)
  file(READ ${manifest} other)
  string(JSON other_version GET "${other}" version)
  if(NOT other_version STREQUAL version)
    message(FATAL_ERROR "${manifest} is version ${other_version}, not ${version}")
  endif()
  string(JSON platform_count LENGTH "${other}" platforms)
  if(platform_count GREATER 0)
    math(EXPR last "${platform_count} - 1")
    foreach(index RANGE ${last})
      string(JSON platform MEMBER "${other}" platforms ${index})
      string(JSON entry GET "${other}" platforms ${platform})
      string(JSON merged SET "${merged}" platforms ${platform} "${entry}")
    endforeach()
  endif()
endforeach()
file(WRITE ${OUTPUT}.partial "${merged}\n")
file(RENAME ${OUTPUT}.partial ${OUTPUT})
