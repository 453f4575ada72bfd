<?xml version="1.0" encoding="UTF-8"?>
<!-- A list of specificities (of the selected parts, or chronological): a heading row, then one
     row per term. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="commun.xsl"/>

  <xsl:template match="contenu" priority="1">
    <div class="contenu">
      <xsl:apply-templates select="para"/>
      <table class="grille">
        <xsl:apply-templates select="sp | lsp"/>
      </table>
    </div>
  </xsl:template>

  <xsl:template match="sp">
    <tr><xsl:for-each select="c"><th><xsl:value-of select="."/></th></xsl:for-each></tr>
  </xsl:template>

  <xsl:template match="lsp">
    <tr>
      <xsl:for-each select="c">
        <td>
          <xsl:if test="position() &gt; 1 and string(number(.)) != 'NaN' or . = '***'">
            <xsl:attribute name="class">nombre</xsl:attribute>
          </xsl:if>
          <xsl:value-of select="."/>
        </td>
      </xsl:for-each>
    </tr>
  </xsl:template>
</xsl:stylesheet>
