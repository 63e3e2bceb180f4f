# Makes the Debian package of the build (cpack -G DEB) in a scratch folder,
# unpacks it with dpkg-deb -x and checks its file list, its declared
# dependencies and that its programs run from the unpacked tree, then runs
# lintian on it: any error fails, warnings are printed. Says SKIPPED without
# dpkg-deb or lintian.
foreach(tool dpkg-deb lintian)
  find_program(${tool}_path ${tool})
  if(NOT ${tool}_path)
    message("SKIPPED: ${tool} is not installed (bash scripts/setup installs it)")
    return()
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${status}):\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${SCRATCH})
file(GLOB debs ${SCRATCH}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages: ${debs}")
endif()
message("package: ${debs}")

# The file list.
set(root ${SCRATCH}/root)
run(${dpkg-deb_path} -x ${debs} ${root})
file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
set(expected usr/bin/vistamill usr/bin/vistamill-render usr/lib/vistamill/plugins/vistamill-pictures.so
  usr/share/applications/org.vistamill.Vistamill.desktop
  usr/share/metainfo/org.vistamill.Vistamill.metainfo.xml
  usr/share/mime/packages/vistamill.xml
  usr/share/thumbnailers/vistamill.thumbnailer
  usr/share/doc/vistamill/copyright usr/share/doc/vistamill/changelog.gz)
set(icons apps/org.vistamill.Vistamill mimetypes/application-x-vistamill-module
  mimetypes/application-x-vistamill-factory)
foreach(icon ${icons})
  list(APPEND expected usr/share/icons/hicolor/scalable/${icon}.svg)
  if(ICON_PNGS)
    foreach(size 16 24 32 48 64 128 256 512)
      list(APPEND expected usr/share/icons/hicolor/${size}x${size}/${icon}.png)
    endforeach()
  endif()
endforeach()
if(MANPAGES)
  list(APPEND expected usr/share/man/man1/vistamill.1.gz usr/share/man/man1/vistamill-render.1.gz)
endif()
file(GLOB_RECURSE help LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}/docs/help ${SOURCE_DIR}/docs/help/*)
foreach(page ${help})
  list(APPEND expected usr/share/vistamill/help/${page})
endforeach()
file(GLOB_RECURSE examples LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}/examples
  ${SOURCE_DIR}/examples/*.vmd ${SOURCE_DIR}/examples/*.bmp ${SOURCE_DIR}/examples/*.BMP)
foreach(example ${examples})
  list(APPEND expected usr/share/vistamill/examples/${example})
endforeach()
set(missing ${expected})
list(REMOVE_ITEM missing ${found})
set(unexpected ${found})
list(REMOVE_ITEM unexpected ${expected})
if(missing OR unexpected)
  string(REPLACE ";" "\n  " missing "${missing}")
  string(REPLACE ";" "\n  " unexpected "${unexpected}")
  message(FATAL_ERROR "The package's files differ from the expected list.\nMissing:\n  ${missing}\nUnexpected:\n  ${unexpected}")
endif()
list(LENGTH found count)
message("${count} files as expected")

# The dependencies: the libraries dpkg-shlibdeps found, and Qt's platform
# plugins and FFmpeg's libraries, which are loaded at run time.
run(${dpkg-deb_path} -f ${debs} Depends)
message("Depends: ${out}")
foreach(package libc6 libstdc\\+\\+6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libavcodec[0-9]+
        libavformat[0-9]+ libswscale[0-9]+ libswresample[0-9]+ libavutil[0-9]+)
  if(NOT out MATCHES "(^|[ ,])${package}([ ,(]|$)")
    message(FATAL_ERROR "Depends lacks ${package}")
  endif()
endforeach()

# The unpacked programs run, and the renderer makes a thumbnail of an
# installed example.
run(${root}/usr/bin/vistamill --version)
run(${root}/usr/bin/vistamill-render --version)
run(${root}/usr/bin/vistamill-render ${root}/usr/share/vistamill/examples/first.vmd --thumbnail 64
  --out ${SCRATCH}/first.png)
if(NOT EXISTS ${SCRATCH}/first.png)
  message(FATAL_ERROR "the unpacked renderer wrote no thumbnail")
endif()
# ... and a PNG and a video, with the libraries it loads only for them.
run(${root}/usr/bin/vistamill-render ${root}/usr/share/vistamill/examples/first.vmd --cycles 2 --seed 1
  --out ${SCRATCH}/first-2.png --video ${SCRATCH}/first.mp4)
if(NOT EXISTS ${SCRATCH}/first-2.png OR NOT EXISTS ${SCRATCH}/first.mp4)
  message(FATAL_ERROR "the unpacked renderer wrote no picture or no video")
endif()

# lintian: no error.
execute_process(COMMAND ${lintian_path} --fail-on error --tag-display-limit 0 ${debs}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("lintian:\n${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lintian found errors (${status})")
endif()
file(REMOVE_RECURSE ${SCRATCH})
