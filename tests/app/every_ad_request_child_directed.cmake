# Fails unless every ad request in ${JOURNAL} carries the child-directed tag,
# the "G" rating and "npa" = "1", and the run made requests of every format
# and reported revenue. Run as: cmake -DJOURNAL=... -DREVENUE=... -P this file
file(STRINGS "${JOURNAL}" lines)
list(LENGTH lines count)
if(count LESS 10)
  message(FATAL_ERROR "only ${count} ad requests in ${JOURNAL}")
endif()
foreach(line IN LISTS lines)
  if(NOT line MATCHES "\"child_directed\":\"true\"" OR NOT line MATCHES "\"max_content_rating\":\"G\""
     OR NOT line MATCHES "\"npa\":\"1\"")
    message(FATAL_ERROR "an ad request without the child-directed signals: ${line}")
  endif()
endforeach()
foreach(format banner interstitial rewarded app_open)
  if(NOT lines MATCHES "\"format\":\"${format}\"")
    message(FATAL_ERROR "no ${format} request in ${JOURNAL}")
  endif()
endforeach()
file(STRINGS "${REVENUE}" reports)
if(NOT reports MATCHES "\"ad_platform\":\"Admob\"")
  message(FATAL_ERROR "no revenue report in ${REVENUE}")
endif()
message(STATUS "${count} ad requests, all child-directed")
