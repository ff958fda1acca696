import { InfoTip } from "@/ui";
import { ACCOUNTS_TEXTS as T } from "../texts";

// Sits in the subtitle's paragraph, so it is made of inline elements only.
export function AccountsHelpTip() {
  return (
    <InfoTip label={T.helpLabel}>
      <span className="flex flex-col gap-1.5">
        {T.help.map((line) => (
          <span key={line.name}>
            <strong>{line.name}</strong>
            {line.text.map((part, index) => (typeof part === "string" ? part : <em key={index}>{part.em}</em>))}
          </span>
        ))}
      </span>
    </InfoTip>
  );
}
