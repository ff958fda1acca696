# Writes latest.json for one signed update (run by the update-artifacts target):
#   cmake -DSIGNATURE=<file.minisig> -DOUTPUT=<latest.json> -DVERSION=<x.y.z> -DPLATFORM=<os-arch>
#         -DURL=<https url of the archive> [-DNOTES=<text>] -DBASE64=<base64 program> -P UpdateManifest.cmake
# The manifest carries the signature file as base64 of its whole text, the way the updater reads it.

foreach(required SIGNATURE OUTPUT VERSION PLATFORM URL BASE64)
  if(NOT DEFINED ${required} OR "${${required}}" STREQUAL "")
    message(FATAL_ERROR "UpdateManifest.cmake: ${required} is required")
  endif()
endforeach()
if(NOT URL MATCHES "^https://")
  message(FATAL_ERROR "the update archive must be published over https, not at ${URL}")
endif()

execute_process(COMMAND ${BASE64} -w0 ${SIGNATURE} OUTPUT_VARIABLE signature_base64 RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the signature ${SIGNATURE}")
endif()

# A JSON string literal of `text`.
function(json_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# Honours SOURCE_DATE_EPOCH, so a rebuilt release keeps its date.
string(TIMESTAMP pub_date "%Y-%m-%dT%H:%M:%SZ" UTC)

json_string(version_json "${VERSION}")
json_string(url_json "${URL}")
json_string(signature_json "${signature_base64}")
json_string(date_json "${pub_date}")
if(NOTES STREQUAL "")
  set(notes_json null)
else()
  json_string(notes_json "${NOTES}")
endif()

set(manifest "{}")
string(JSON manifest SET "${manifest}" version "${version_json}")
string(JSON manifest SET "${manifest}" notes "${notes_json}")
string(JSON manifest SET "${manifest}" pub_date "${date_json}")
string(JSON manifest SET "${manifest}" platforms "{}")
string(JSON manifest SET "${manifest}" platforms ${PLATFORM} "{}")
string(JSON manifest SET "${manifest}" platforms ${PLATFORM} url "${url_json}")
string(JSON manifest SET "${manifest}" platforms ${PLATFORM} signature "${signature_json}")
file(WRITE ${OUTPUT} "${manifest}\n")
