-- For the plain-text guide: text read in an editor 80 columns wide. A code
-- span becomes words that wrap with the sentence around it, and a code line
-- too long for the page is wrapped at its spaces, the rest indented.
local width = 76 -- a code block stands 4 columns in

function Code(code)
  local words = {}
  for word in code.text:gmatch("%S+") do
    if #words > 0 then
      table.insert(words, pandoc.Space())
    end
    table.insert(words, pandoc.Str(word))
  end
  return words
end

local function wrapped(line)
  if #line <= width then
    return { line }
  end
  local lines, current = {}, ""
  for word in line:gmatch("%S+") do
    if current ~= "" and utf8.len(current) + 1 + utf8.len(word) > width then
      table.insert(lines, current)
      current = "    " .. word
    else
      current = current == "" and (line:match("^%s*") .. word) or (current .. " " .. word)
    end
  end
  table.insert(lines, current)
  return lines
end

function CodeBlock(block)
  local lines = {}
  for line in (block.text .. "\n"):gmatch("(.-)\n") do
    for _, piece in ipairs(wrapped(line)) do
      table.insert(lines, piece)
    end
  end
  block.text = table.concat(lines, "\n")
  return block
end
