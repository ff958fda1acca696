import { Check, X } from "lucide-react";
import { cn } from "@/shared/format";
import { PASSWORD_CHECKLIST_TITLE, PASSWORD_RULES } from "./password-rules";

// Follows what is typed in the new-password field, rule by rule.
export function PasswordChecklist({ password }: { password: string }) {
  return (
    <div className="flex flex-col gap-1 text-xs" aria-live="polite">
      <p className="font-medium text-foreground">{PASSWORD_CHECKLIST_TITLE}</p>
      <ul className="flex flex-col gap-1">
        {PASSWORD_RULES.map((rule) => {
          const met = rule.test(password);
          return (
            <li key={rule.id} data-met={met} className={cn("flex items-center gap-1.5", met ? "text-status-approved" : "text-muted")}>
              {met ? <Check aria-hidden="true" className="size-3.5" /> : <X aria-hidden="true" className="size-3.5" />}
              <span>{rule.label}</span>
            </li>
          );
        })}
      </ul>
    </div>
  );
}
